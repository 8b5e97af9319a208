#!/usr/bin/python
# -*- coding: utf-8 -*-
# A VQL27X door station holds a project file and a card file, through vql27ctl --json apply.

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: station
short_description: A VQL27X door station holds what a project file and a card file say
description:
  - Compares the door station on I(port) with the files (C(vql27ctl apply --check)) and, when
    something differs, writes only what differs (C(vql27ctl apply)), then reads it back.
  - Check mode compares only. With C(--diff) the differences are shown, the station's values
    before and the files' after.
  - A station whose installer tags (project and block name) are set and differ from the
    project file's is refused unless I(force).
  - One task per port at a time; vql27ctl refuses a port another program holds.
options:
  port:
    description: The port as vql27ctl takes it (C(3), C(COM3), a device path, C(tcp://host:port), C(rfc2217://host:port)).
    required: true
    type: str
  project:
    description: The project file (.ddx).
    required: true
    type: path
  cards:
    description: The card file (.acd); without it the cards are left as they are.
    type: path
  force:
    description: Write to a station tagged for another project or block.
    type: bool
    default: false
  set_clock:
    description: Set the station's clock to the computer's time (the task then always changes).
    type: bool
    default: false
  wait:
    description: Seconds to wait for the station to answer.
    type: int
    default: 5
  vql27ctl:
    description: The vql27ctl program.
    type: path
    default: vql27ctl
'''

EXAMPLES = r'''
- name: Door station holds its project and cards
  vql27.config.station:
    port: /dev/serial/by-id/usb-FTDI_FT232R-if00-port0
    project: files/block-a.ddx
    cards: files/block-a.acd
'''

RETURN = r'''
differences:
  description: What differed before the write (vql27ctl's differences).
  returned: always
  type: list
changes:
  description: What was written (params, advanced, clock, tags, roomtable, cards, masterCards).
  returned: when written
  type: list
error:
  description: vql27ctl's error object (key, message) when it failed.
  returned: on failure
  type: dict
'''

import json

from ansible.module_utils.basic import AnsibleModule


def run_ctl(module, arguments):
    rc, out, err = module.run_command(arguments)
    try:
        document = json.loads(out)
    except ValueError:
        module.fail_json(msg=err.strip() or 'vql27ctl printed no document', rc=rc, stderr=err)
    return rc, document


def fail(module, rc, document, **result):
    error = document.get('error') or {}
    module.fail_json(msg=error.get('message', 'vql27ctl ended with exit %d' % rc), error=error, rc=rc, **result)


def describe(differences, side):
    lines = []
    for difference in differences:
        name = difference['key']
        if 'row' in difference:
            name += '[%d]' % difference['row']
        if 'item' in difference:
            name += ' ' + difference['item']
        lines.append('%s: %s\n' % (name, difference[side]))
    return ''.join(lines)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            port=dict(type='str', required=True),
            project=dict(type='path', required=True),
            cards=dict(type='path'),
            force=dict(type='bool', default=False),
            set_clock=dict(type='bool', default=False),
            wait=dict(type='int', default=5),
            vql27ctl=dict(type='path', default='vql27ctl'),
        ),
        supports_check_mode=True,
    )
    params = module.params
    apply = [params['vql27ctl'], '--json', '--port', params['port'], '--wait', str(params['wait']),
             'apply', params['project']]
    if params['cards']:
        apply += ['--cards', params['cards']]
    if params['force']:
        apply.append('--force')

    rc, document = run_ctl(module, apply + ['--check'])
    if rc not in (0, 4):
        fail(module, rc, document)
    differences = document.get('differences', [])
    result = dict(changed=rc == 4 or params['set_clock'], differences=differences)
    if module._diff:
        result['diff'] = dict(before_header='door station on %s' % params['port'], after_header='files',
                              before=describe(differences, 'station'), after=describe(differences, 'file'))
    if module.check_mode or not result['changed']:
        module.exit_json(**result)

    rc, document = run_ctl(module, apply + ['--yes'] + (['--set-clock'] if params['set_clock'] else []))
    if rc != 0:
        fail(module, rc, document, changed=bool(document.get('changed')), left=document.get('differences', []))
    result['changed'] = bool(document.get('changed'))
    result['changes'] = document.get('changes', [])
    module.exit_json(**result)


if __name__ == '__main__':
    main()
